/*
 * Hands the arguments after the program's name to RunAuthor and returns its status.
 */
#include "author/Author.h"

int main(int argc, char** argv) {
    return tolvaris::author::RunAuthor(std::vector<std::string>(argv + 1, argv + argc));
}
