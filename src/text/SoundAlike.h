// Word normalisation: cutting one common English ending off a word, and the
// sound-alike key that is equal for many words written differently but
// sounding alike. The word index stores keys made by these two routines and
// the search looks them up, so both give their results to the byte.
#pragma once

#include <cstddef>
#include <string_view>

#include "text/ShortString.h"

// The upper-cased word W with at most one ending removed: a final
// apostrophe and the byte after it (IT'S, DON'T); then, for a word of more
// than 5 bytes, ED or IVE, or else a final S followed by ING, OR or ER.
String255 StripSuffix(std::string_view w);

// The length of StripSuffix(w): the routine only ever cuts bytes off the
// end, so its result is the first that many bytes of w (cut to 255).
std::size_t StrippedLength(std::string_view w);

// The sound-alike key of a word or of a whole line (words stay separated by
// blanks): upper-cased with runs of one byte collapsed, rewritten by the 22
// sound rules, and from 4 bytes up without vowels and punctuation. PHONE and
// FONE both give FN; the key may be empty.
String255 SoundAlikeKey(std::string_view t);

// The same key written into key, for callers that keep it in a buffer of
// their own: its length.
std::size_t MakeSoundAlikeKey(std::string_view t, char (&key)[255]);
