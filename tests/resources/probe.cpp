// A minimal loadable library that carries the plug-in's resources, so the resource readers
// are tested on a real library independently of the plug-in module.
extern "C" int ResourceProbeVersion() { return 1; }
