// The button event record is plain data; this file keeps the one-pair-per-class layout.
#include "app/ui/BtnEvent.h"
