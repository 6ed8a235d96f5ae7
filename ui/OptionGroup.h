#pragma once

class QButtonGroup;

// Makes the selected button the group's only stop on the way through the tab chain,
// in either direction; the others still take the focus when clicked.
void MakeSelectedButtonTheTabStop(QButtonGroup *group);
