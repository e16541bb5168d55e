/* DECREAL.EXE: the MZ header, the code segment, then the data image that the start-up moves
   into the data segment. Code and data are linked at their offsets in their own segments, so
   their addresses overlap; the file holds them one after the other. */
OUTPUT_FORMAT("elf32-i386")
OUTPUT_ARCH(i386)
ENTRY(start)

SECTIONS
{
    .mz_header 0 : AT(0) { KEEP(*(.mz_header)) }
    header_bytes = SIZEOF(.mz_header);

    .text 0 : AT(header_bytes) {
        KEEP(*(.text.startup_stub))
        *(.text .text.*)
        *(.code_data)
        . = ALIGN(16);
    }
    code_paragraphs = SIZEOF(.text) / 16;

    .data decreal_static_data : AT(header_bytes + SIZEOF(.text)) {
        KEEP(*(.library_static))
        library_static_end = .;
        *(.rodata .rodata.*)
        *(.data .data.*)
        . = ALIGN(2);
    }
    static_bytes = SIZEOF(.data);
    static_last = ADDR(.data) + SIZEOF(.data) - 1;

    .bss (NOLOAD) : {
        *(.bss .bss.*)
        *(COMMON)
        . = ALIGN(2);
    }
    bss_start = ADDR(.bss);
    bss_bytes = SIZEOF(.bss);
    data_end = ADDR(.bss) + SIZEOF(.bss);

    data_paragraphs = (decreal_stack_top + 15) / 16;
    required_paragraphs = code_paragraphs + data_paragraphs;
    image_bytes = header_bytes + SIZEOF(.text) + SIZEOF(.data);
    mz_last_page_bytes = image_bytes % 512;
    mz_pages = (image_bytes + 511) / 512;
    /* Paragraphs beyond the load module that the data segment needs, and one more: the memory
       check wants the top of memory above code segment + required_paragraphs, so the least
       memory DOS may give must pass it. */
    mz_min_alloc = required_paragraphs + 1 - (image_bytes - header_bytes + 15) / 16;

    ASSERT(library_static_end == decreal_buffers_end, "the static data and buffers must end where the layout says")
    ASSERT(SIZEOF(.text) <= 0x10000, "the code does not fit one segment")
    ASSERT(data_end <= decreal_stack_limit, "the static data leave too little stack")

    /DISCARD/ : { *(.comment) *(.note .note.*) *(.eh_frame .eh_frame_hdr) *(.gnu.*) }
}
