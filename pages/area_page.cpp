#include "tform1.h"

void TForm1::setupAreaPage() {}
