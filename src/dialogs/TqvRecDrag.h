#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

// Receives files dropped onto one control: each dropped local file raises OnReceiveFile once,
// in the order the drop lists them, and then OnReceiveFiles once with all of them; paths are
// handed on whole. Drops of anything else go on to the control unchanged. User-interface thread
// only.
class TqvRecDrag : public QObject {
  Q_OBJECT
public:
  explicit TqvRecDrag(QObject *Parent = nullptr) : QObject(Parent) {}

  QWidget *Control() const { return FControl; }
  // Makes Value accept dropped files (and the previous control no longer).
  void SetControl(QWidget *Value);

signals:
  void OnReceiveFile(const QString &Filename);
  void OnReceiveFiles(const QStringList &Filenames);

protected:
  bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
  QPointer<QWidget> FControl;
};
