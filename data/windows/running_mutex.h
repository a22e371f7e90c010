// The name of the mutex gyrodial.exe holds while it runs, by which its setup
// and its uninstaller see that it runs: a running program's file can be
// neither replaced nor removed. installer.nsi reads the name from this line.
// Plain #defines, since NSIS reads this too.
#pragma once

#define GYRODIAL_RUNNING_MUTEX "Gyrodial.Running"
