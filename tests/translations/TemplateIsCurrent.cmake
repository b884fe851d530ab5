# Fails while po/olvero-widgets.pot differs from what the code looks up; the message says how to
# bring it up to date.
execute_process(COMMAND ${TEMPLATE_TOOL} OUTPUT_VARIABLE made RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the template tool failed (${status})")
endif()
file(READ ${TEMPLATE} checked_in)
if(NOT made STREQUAL checked_in)
  message(FATAL_ERROR "po/olvero-widgets.pot is out of date: build the olvero-widgets-pot target, "
                      "then update each po/LANGUAGE.po with msgmerge --update")
endif()
