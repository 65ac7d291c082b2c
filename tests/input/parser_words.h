// The vocabulary the parser and said tests share, written by the project's words writer.
#pragma once
#include "writer/game_writer.h"

inline const WordList kTestWords = {
    {"look", 10},    {"look at", 11}, {"tree", 12},  {"lookout", 13}, {"the", 0},
    {"get", 20},     {"inventory", 30}, {"dont", 40}, {"zebra", 50}, {"go", 60},
};
