# Sets version (the program's) and qt (the prefix of the Qt for Windows linked) from the
# CMakeCache.txt of the Windows build in the folder $build; sourced by the scripts that package it.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
qt=$(sed -n 's/^CMAKE_PREFIX_PATH:[A-Z]*=//p' "$build/CMakeCache.txt")
