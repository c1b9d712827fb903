#pragma once
// The build's state as the record writers of one page start from it: no
// rotation on an 800 x 480 panel, an empty variable image of full size and an
// empty compile log. Colour depth, fonts and the edition stay as they are.

void resetRecordBuild();
