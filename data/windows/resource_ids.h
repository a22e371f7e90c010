// The numbers of gyrodial.exe's own resources, shared by its resource
// script and the code that loads them (LoadIconW(instance,
// MAKEINTRESOURCEW(MAINICON))). Plain #defines, since windres reads this too.
#pragma once

// The application icon: the first icon group, which Explorer shows for the file.
#define MAINICON 1
