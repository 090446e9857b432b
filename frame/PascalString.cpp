/*
 * Converts a string in place between NUL-terminated form and a form whose first byte holds its
 * length, which can be at most 255.
 */
#include "frame/PascalString.h"

#include <cstring>

namespace corvanta {

bool CToPascal(char* text) {
    const size_t length = std::strlen(text);
    if (length > 255) return false;
    // memmove is needed because the source and destination overlap.
    std::memmove(text + 1, text, length);
    text[0] = static_cast<char>(static_cast<unsigned char>(length));
    return true;
}

void PascalToC(char* text) {
    const size_t length = static_cast<unsigned char>(text[0]);
    std::memmove(text, text + 1, length);
    text[length] = '\0';
}

}  // namespace corvanta
