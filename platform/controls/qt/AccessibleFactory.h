#pragma once

// Gives our painted widgets their interfaces for a screen reader, once; every
// control calls it. The toolkit asks for a widget's interface class by class,
// from the most derived one up, so it reaches our class names before its own
// and answers for everything else itself.
void InstallAccessibleFactory();
