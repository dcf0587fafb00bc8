#include "vexadraw/classes.h"

CVexaBitmapFont::CVexaBitmapFont(CVexaDraw* pDraw) : CVexaSurface(pDraw) {}

CVexaBitmapFont::~CVexaBitmapFont() = default;
