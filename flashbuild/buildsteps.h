#pragma once
// The build's steps on the page inputs, as the driver calls them: the
// pairing pre-pass, then the page and vice-page sections. Each section
// builder starts at currentImageAddress and moves it on.

class MainWindow;

// Pairing, Plugin/Page_para_all.bin (entry 1, currentImageAddress set
// behind the variable image first) and Plugin/VicePage_para_all.bin (entry 11).
void runPageSteps(MainWindow &window);
