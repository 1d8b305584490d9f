// Holds the precompiled headers that other targets reuse; it has no code.
