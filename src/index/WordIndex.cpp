#include "index/WordIndex.h"

bool IndexOK = false;
