#include "play/Detection.h"

void Detection::start() { NoIdea = false; }
