#pragma once

namespace platform {

// Hands back memory the program holds but needs for no screen it shows now: freed heap
// blocks, and the pages of font files that drawing so far has mapped in. Font pages are
// clean copies of files the system keeps cached; a glyph drawn later maps its pages in
// again from that cache. Meant for idle moments, between building a screen and showing it.
void releaseIdleMemory();

} // namespace platform
