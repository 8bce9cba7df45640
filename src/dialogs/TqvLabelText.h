#pragma once

#include <QLabel>
#include <QStringList>

// A transparent multi-line text label: draws its Lines joined with line breaks, left-aligned,
// without word wrap, and sizes itself to the text. User-interface thread only.
class TqvLabelText : public QLabel {
  Q_OBJECT
public:
  explicit TqvLabelText(QWidget *Parent = nullptr);

  const QStringList &Lines() const { return FLines; }
  void SetLines(const QStringList &Value);
  // Sets the font and sizes the label to the text again.
  void SetTextFont(const QFont &Value);

private:
  QStringList FLines;
};
