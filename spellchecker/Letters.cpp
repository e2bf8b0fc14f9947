// Whether some text holds a letter: tokens without one (numbers, dashes, symbols, emoji) are no words.
#include "Letters.h"

#include <glib.h>

bool ContainsLetter(std::string_view utf8)
{
    const gchar* p = utf8.data();
    const gchar* end = utf8.data() + utf8.size();
    if (!g_utf8_validate(p, static_cast<gssize>(utf8.size()), nullptr))
        return true;
    for (; p < end; p = g_utf8_next_char(p)) {
        if (g_unichar_isalpha(g_utf8_get_char(p)))
            return true;
    }
    return false;
}
