// The locale the screens run in: the user's for characters (how keys and glyphs are
// encoded, whether line pieces are UTF-8), but never for numbers. The screens' number
// texts are part of what the program shows, and the forms read back what they show, so a
// decimal comma would lose the cents of every amount that passes through a form.
#pragma once

// Takes the user's locale from the environment, its numbers written with a point.
void follow_user_locale();
