#pragma once

#include <QImage>

// The program's picture: a small spectrum trace above a waterfall, drawn in
// code as a 16-colour image.
QImage ProgramPicture();
