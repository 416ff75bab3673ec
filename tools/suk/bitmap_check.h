// Whether a file is a BMP that the backdrop can load (LoadImageA from the file, as a DIB
// section): the "BM" file header, a Windows DIB header of 12, 40, 108 or 124 bytes, one
// plane, a bit depth and compression that a DIB section takes, and the pixels inside the
// file.
#pragma once
#include <string>

// Empty when the backdrop can load the bytes; otherwise what is wrong with them.
std::string BitmapProblem(const std::string &bytes);
