#pragma once

// Makes the program's pictures read every kind of file it offers beyond
// bitmaps and icons: classic and enhanced metafiles. Run once at start-up,
// before any picture loads; the files are drawn once the toolkit runs.
void InstallPictureReaders();
