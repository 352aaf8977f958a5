# The files xgettext reads for the template po/marbelin.pot, and how: shared by the target that
# updates the template (po/CMakeLists.txt) and the test that it is current (tests/i18n).
# Every text the user reads is marked with one of the keywords below (engine/messages.h,
# shell/controls/texts.h); the desktop entry and the metainfo are read by their own rules.
set(MARBELIN_XGETTEXT_COMMON
    --from-code=UTF-8 --sort-output --add-location=file --package-name=marbelin
    --msgid-bugs-address=marbelin@marbelin.invalid)
# For the C++ only: the desktop entry's keys are xgettext's own default keywords for it.
set(MARBELIN_XGETTEXT_OPTIONS
    --language=C++ --add-comments=TRANSLATORS:
    --keyword --keyword=tr:1 --keyword=trn:1,2 --keyword=N_:1 --keyword=NC_:1c,2 --keyword=trText:1 --keyword=trFormat:1
    --keyword=counted:2,3)

# Relative to the source tree, so that the template's references do not depend on where it is.
set(MARBELIN_TRANSLATABLE_DATA dist/marbelin.desktop dist/marbelin.metainfo.xml
    dist/marbelin-kvtml.xml dist/marbelin-mnemosyne.xml dist/marbelin-anki.xml)

function(marbelin_translatable_sources out source_dir)
  if(CMAKE_SCRIPT_MODE_FILE)
    set(configure_depends "")
  else()
    set(configure_depends CONFIGURE_DEPENDS)
  endif()
  file(GLOB_RECURSE code RELATIVE ${source_dir} ${configure_depends}
       ${source_dir}/engine/*.cpp ${source_dir}/engine/*.h
       ${source_dir}/shell/*.cpp ${source_dir}/shell/*.h
       ${source_dir}/check/*.cpp ${source_dir}/check/*.h)
  # The scenario driver writes for tests, in English; it has nothing to translate.
  list(FILTER code EXCLUDE REGEX "^shell/drive/")
  list(SORT code)
  set(${out} ${code} PARENT_SCOPE)
endfunction()
