#pragma once

#include "project/orderformproject.h"

// A project with `fieldCount` fields cycling through every kind and
// `articleCount` articles cycling through the three article kinds, each with
// an input option, a selection and a price selection of five entries, and a
// text row after every tenth article. Texts carry umlauts, markup characters
// and line breaks so that a round trip shows what a writer or reader loses.
void FillSampleProject(OrderFormProject& project, int articleCount, int fieldCount);
