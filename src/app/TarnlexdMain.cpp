#include "screens/MainBody.h"

int main(int argc, char** argv) { return RunTarnlex(argc, argv); }
