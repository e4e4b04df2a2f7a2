// The scene's holder of the content read at start-up.
#include "scene/SceneContent.h"
