// The state of the open catalogue's word index.
#pragma once

// True while a word index that matches the open catalog file is loaded;
// false from the moment another file is opened.
extern bool IndexOK;
