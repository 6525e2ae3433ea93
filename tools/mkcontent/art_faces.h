// The portrait painter shared by the faces library and the program's default face.
#pragma once

#include <QImage>

namespace mkcontent {

/// An 80 × 100 portrait; the same seed always gives the same face.
QImage FacePicture(int seed);

}  // namespace mkcontent
