// The game starts once the program's runtime is ready, where a main would
// have run: web/main.cpp's zevlon_start.
Module.postRun = [].concat(Module.postRun || [], () => Module._zevlon_start());
