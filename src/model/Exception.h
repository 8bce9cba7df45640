#pragma once

#include <QString>
#include <stdexcept>

// Base of every exception the program raises: an exception with a message.
// The message is kept as UTF-16 text and as UTF-8 for what(). Any thread.
class Exception : public std::runtime_error {
public:
  explicit Exception(const QString &Msg)
      : std::runtime_error(Msg.toUtf8().toStdString()), FMessage(Msg) {}
  const QString &Message() const noexcept { return FMessage; }

private:
  QString FMessage;
};
