/*
 * Forwards the start-up call to the metafile reader's own installer.
 */
#include "PictureReaders.h"

#include "platform/metafile/MetafileReader.h"

void InstallPictureReaders() {
    InstallMetafileReaders();
}
