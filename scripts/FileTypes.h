// Start-up registration of every file type of the application.
#pragma once

// Builds and registers the native, picture and group types, in that order. Called once by the early
// start-up; an exception leaves the remaining types unbuilt and passes to the caller.
void _InitFileTypes();
