#include "tests/preview/Preview.h"

int main(int argc, char** argv) {
    return tolvaris::RunPreview(argc, argv);
}
