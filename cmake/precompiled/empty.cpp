// Gives the precompiled-header targets a source to build; they hold no code.
