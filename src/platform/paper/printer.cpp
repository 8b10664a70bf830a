#include "platform/paper/printer.h"
