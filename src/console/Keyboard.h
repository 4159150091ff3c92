// Keys and command codes.
#pragma once

// One command key, upper-cased (a to z only); in BBS mode the first
// non-blank character of a line of standard input.
unsigned char ReadKeyOnce();
