/* Carries the compiled resources (the .res form of zelta_writer.rc) inside the ELF library,
   in a section of their own that the stand-in host finds by name in the library file.
   ZELTA_COMPILED_RESOURCES is the path of the .res file, set by the build. */

    .section .zelta_resources, "a", @progbits
    .balign 4
    .incbin ZELTA_COMPILED_RESOURCES

    .section .note.GNU-stack, "", @progbits
