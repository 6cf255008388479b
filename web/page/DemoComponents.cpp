/*
 * Answers pageComponents() with the Components layout's script; a program links either this or
 * ExerciseComponents.cpp, since both define it.
 */
#include "web/page/PageScript.h"

const RunScript& pageComponents() { return scriptOf(Layout::Components); }
