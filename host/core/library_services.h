#pragma once
// The table moved to host/document so that the document's bounds can reach it; this name
// stays for the modules that install their services through it.
#include "host/document/library_services.h"
