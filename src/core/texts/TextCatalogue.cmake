# The catalogue's texts are kept as plain text here and stored scrambled in
# the program: textpack turns them into a generated source of vt_core.
file(GLOB catalogue_texts CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.txt)
list(SORT catalogue_texts)
set(catalogue_source ${CMAKE_CURRENT_BINARY_DIR}/TextCatalogueData.cpp)
add_custom_command(OUTPUT ${catalogue_source}
  COMMAND textpack ${catalogue_source} ${catalogue_texts}
  DEPENDS textpack ${catalogue_texts}
  COMMENT "Packing the text catalogue" VERBATIM)
target_sources(vt_core PRIVATE ${catalogue_source})
