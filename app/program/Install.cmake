# The program's resources in the build tree and its install step. The resources folder is share/orvela
# beside the program's folder: build/share/orvela for build/app/Orvela, <prefix>/share/orvela for
# <prefix>/bin/Orvela.

# The help guide, turned from HTML into Help.pdf at build time.
add_executable(orvela_helpbook ${CMAKE_SOURCE_DIR}/tools/helpbook/main.cpp)
target_link_libraries(orvela_helpbook PRIVATE Qt6::Gui)
set(ORVELA_HELP_PDF ${CMAKE_BINARY_DIR}/share/orvela/HelpBook/Help.pdf)
add_custom_command(
  OUTPUT ${ORVELA_HELP_PDF}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/share/orvela/HelpBook
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:orvela_helpbook> ${CMAKE_SOURCE_DIR}/resources/help/Help.html ${ORVELA_HELP_PDF}
  DEPENDS orvela_helpbook ${CMAKE_SOURCE_DIR}/resources/help/Help.html
  COMMENT "Writing the help guide")
add_custom_target(orvela_help ALL DEPENDS ${ORVELA_HELP_PDF})
add_dependencies(Orvela orvela_help)

set(ORVELA_DESKTOP ${CMAKE_SOURCE_DIR}/resources/desktop)
install(TARGETS Orvela RUNTIME DESTINATION bin)
if(TARGET Glossmark)
  # Loaded from the program's own folder by absolute path.
  install(TARGETS Glossmark LIBRARY DESTINATION bin)
endif()
install(FILES ${ORVELA_HELP_PDF} DESTINATION share/orvela/HelpBook)
install(FILES ${ORVELA_DESKTOP}/com.harbeckdigital.orvela.desktop DESTINATION share/applications)
install(FILES ${ORVELA_DESKTOP}/com.harbeckdigital.orvela.xml DESTINATION share/mime/packages)
install(FILES ${CMAKE_SOURCE_DIR}/resources/pictures/AppIcon.svg DESTINATION share/icons/hicolor/scalable/apps
        RENAME com.harbeckdigital.orvela.svg)
install(CODE [[
  set(prefix "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
  find_program(UPDATE_MIME update-mime-database)
  if(UPDATE_MIME)
    execute_process(COMMAND ${UPDATE_MIME} "${prefix}/share/mime")
  endif()
  find_program(UPDATE_DESKTOP update-desktop-database)
  if(UPDATE_DESKTOP)
    execute_process(COMMAND ${UPDATE_DESKTOP} "${prefix}/share/applications")
  endif()
]])
