#pragma once

// A column value read as the engine hands it over as text: a decimal integer (an optional sign
// and digits only) that fits 32 bits. False, and Value untouched, for NULL (a null pointer) and
// anything else. Any thread.
bool ReadDecimal(const char *Text, int &Value);
