// Linked into the sanitized tests whose processes run Qt WebEngine. The engine
// unloads Mesa's driver when its GL context goes; the leak check at exit then
// finds the driver's still-reachable blocks with nothing pointing at them and
// no library to name (so no suppression can match). Libraries stay mapped
// until the process ends instead.
extern "C" int dlclose(void*) { return 0; }
