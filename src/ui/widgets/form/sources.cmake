km_area_sources(
    CXX
        input_filter.cpp input_filter.h
        input_type.cpp input_type.h
        regex_input_formatter.cpp regex_input_formatter.h
        sms_code_countdown.cpp sms_code_countdown.h
        sms_input_model.cpp sms_input_model.h
        split_formatter.cpp split_formatter.h
        timer_text_model.cpp timer_text_model.h)
