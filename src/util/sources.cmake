km_area_sources(
    CXX
        date_util.cpp date_util.h
        device.cpp device.h
        draft_store.cpp draft_store.h
        draft_writer.cpp draft_writer.h
        dimens.cpp dimens.h
        event_bus.cpp event_bus.h
        file_util.cpp file_util.h
        html_sanitizer.cpp html_sanitizer.h
        log.cpp log.h
        money.cpp money.h
        my_toast.cpp my_toast.h
        random_util.cpp random_util.h
        regex_util.cpp regex_util.h
        screen_util.cpp screen_util.h
        string_split_util.cpp string_split_util.h
        string_utils.cpp string_utils.h
        thumbnail_provider.cpp thumbnail_provider.h
        utils.cpp utils.h)
