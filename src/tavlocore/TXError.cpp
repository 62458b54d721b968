#include "tavlocore/TXError.h"
