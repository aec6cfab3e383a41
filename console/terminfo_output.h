#pragma once
// Writing a terminfo string to standard output with its padding handled.
// Kept apart because <term.h> turns every capability name (key_enter,
// cursor_visible, ...) into a macro that would clash with the console's names.
namespace console {

// Writes the string through stdio's stdout; a null string writes nothing.
void put_terminfo_string(const char* capability_string);

}  // namespace console
