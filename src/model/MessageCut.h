#pragma once

#include <QString>
#include <QStringView>

// Outside text quoted in a message (a setting's value, a file name, a code name, an engine's
// message) is cut to a readable length, so that a box never lays out megabytes. Plain functions;
// any thread.

// The characters a quote keeps at most.
constexpr int MessageQuoteChars = 80;

// Text longer than MaxChars characters: its first MaxChars characters followed by "...".
QString CutForMessage(QStringView Text, int MaxChars = MessageQuoteChars);
// A path longer than MaxChars characters: "..." followed by its last MaxChars characters, so that
// the file's own name stays readable.
QString CutPathForMessage(QStringView Path, int MaxChars = MessageQuoteChars);
