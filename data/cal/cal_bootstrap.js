<script type="text/javascript">
// Date picker of the calendar field "{#datepicker#}": jQuery UI's, limited
// to the field's years and speaking the page's language.
jQuery(function ($) {
    var firstYear = Math.min({#StartYear#}, {#EndYear#});
    var lastYear = Math.max({#StartYear#}, {#EndYear#});
    $(document.getElementById("{#datepicker#}")).datepicker({
        dateFormat: "{#calDateFormat#}",
        firstDay: 1,
        changeMonth: true,
        changeYear: true,
        yearRange: firstYear + ":" + lastYear,
        minDate: new Date(firstYear, 0, 1),
        maxDate: new Date(lastYear, 11, 31),
        showButtonPanel: true,
        monthNames: ["{#calJan#}", "{#calFeb#}", "{#calMar#}", "{#calApr#}", "{#calMay#}", "{#calJun#}",
                     "{#calJul#}", "{#calAug#}", "{#calSep#}", "{#calOkt#}", "{#calNov#}", "{#calDez#}"],
        monthNamesShort: ["{#CalShortJan#}", "{#CalShortFeb#}", "{#CalShortMar#}", "{#CalShortApr#}",
                          "{#CalShortMay#}", "{#CalShortJun#}", "{#CalShortJul#}", "{#CalShortAug#}",
                          "{#CalShortSep#}", "{#CalShortOkt#}", "{#CalShortNov#}", "{#CalShortDez#}"],
        // jQuery UI counts the days from Sunday.
        dayNames: ["{#longCalSu#}", "{#longCalMo#}", "{#longCalTu#}", "{#longCalWe#}",
                   "{#longCalTh#}", "{#longCalFr#}", "{#longCalSa#}"],
        dayNamesShort: ["{#calSu#}", "{#calMo#}", "{#calTu#}", "{#calWe#}", "{#calTh#}", "{#calFr#}", "{#calSa#}"],
        dayNamesMin: ["{#calSu#}", "{#calMo#}", "{#calTu#}", "{#calWe#}", "{#calTh#}", "{#calFr#}", "{#calSa#}"],
        prevText: "{#CalprevText#}",
        nextText: "{#CalnextText#}",
        currentText: "{#CalcurrentText#}",
        closeText: "{#CalcloseText#}",
        // A date picked with the mouse gives the focus back to its field;
        // the picker is still open then, so the focus does not reopen it.
        onSelect: function () {
            this.focus();
            $(this).trigger("change");
        }
    });
    // jQuery UI draws its month and year lists anew on every change, and
    // without names; they get theirs as soon as they are drawn. One picker
    // serves every calendar field of the page.
    var picker = document.getElementById("ui-datepicker-div");
    if (picker && !picker.hasAttribute("data-ordivo-named")) {
        picker.setAttribute("data-ordivo-named", "");
        new MutationObserver(function () {
            $(picker).find("select.ui-datepicker-month").attr("aria-label", "{#CalMonthText#}");
            $(picker).find("select.ui-datepicker-year").attr("aria-label", "{#CalYearText#}");
        }).observe(picker, { childList: true, subtree: true });
    }
});
</script>
