// A shared library with a codec's soname and none of its functions: what a
// broken installation would offer the loader.
