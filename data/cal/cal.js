<script type="text/javascript">
// Date picker of the calendar fields. Month and weekday names may arrive as
// HTML entities (pages in windows-1252), so they are always set as markup.
var DynCalMonths = ["{#calJan#}", "{#calFeb#}", "{#calMar#}", "{#calApr#}", "{#calMay#}", "{#calJun#}",
                    "{#calJul#}", "{#calAug#}", "{#calSep#}", "{#calOkt#}", "{#calNov#}", "{#calDez#}"];
// The names of the month and year lists, said by screen readers.
var DynCalListNames = ["{#CalMonthText#}", "{#CalYearText#}"];
var DynCalWeekdays = ["{#calMo#}", "{#calTu#}", "{#calWe#}", "{#calTh#}", "{#calFr#}", "{#calSa#}", "{#calSu#}"];
var DynCalOpen = null;

function formatDate(date, month, year)
{
    var day = (date < 10 ? "0" : "") + date;
    month = (month < 10 ? "0" : "") + month;
    year = String(year);
    return {#calDateFormat#};
}

function DynCal(objName, callbackName, startYear, endYear)
{
    this.callbackName = callbackName;
    this.startYear = Math.min(startYear, endYear);
    this.endYear = Math.max(startYear, endYear);

    var today = new Date();
    this.year = Math.min(Math.max(today.getFullYear(), this.startYear), this.endYear);
    this.month = this.year == today.getFullYear() ? today.getMonth() : (this.year < today.getFullYear() ? 11 : 0);

    var script = document.currentScript;
    this.wrap = document.createElement("span");
    this.wrap.className = "dyncal-wrap";
    this.wrap.setAttribute("data-dyncal", objName);
    this.button = document.createElement("button");
    this.button.type = "button";
    this.button.className = "dyncal-button";
    this.button.title = "Kalender";
    this.button.setAttribute("aria-haspopup", "dialog");
    this.button.setAttribute("aria-expanded", "false");
    this.button.innerHTML = '<svg width="16" height="16" viewBox="0 0 16 16" aria-hidden="true">'
        + '<rect x="1.5" y="3" width="13" height="11.5" rx="1.5" fill="none" stroke="currentColor"/>'
        + '<path d="M1.5 6.5h13M5 1.5v3M11 1.5v3" stroke="currentColor"/>'
        + '<path d="M4 9h2v2H4zM7 9h2v2H7zM10 9h2v2h-2z" fill="currentColor"/></svg>';
    this.popup = document.createElement("div");
    this.popup.className = "dyncal-popup";
    this.popup.setAttribute("role", "dialog");
    this.popup.style.display = "none";
    this.wrap.appendChild(this.button);
    this.wrap.appendChild(this.popup);
    if (script && script.parentNode)
        script.parentNode.insertBefore(this.wrap, script);
    else
        document.body.appendChild(this.wrap);

    var self = this;
    this.button.onclick = function () { self.toggleCal(); };
    this.popup.onkeydown = function (event) {
        if (event.key == "Escape") {
            self.toggleCal();
            self.button.focus();
        }
    };
}

DynCal.prototype.toggleCal = function ()
{
    var opening = this.popup.style.display == "none";
    if (opening && DynCalOpen && DynCalOpen != this)
        DynCalOpen.toggleCal();
    this.popup.style.display = opening ? "block" : "none";
    this.button.setAttribute("aria-expanded", opening ? "true" : "false");
    DynCalOpen = opening ? this : null;
    if (opening)
        this.render();
};

DynCal.prototype.show = function (year, month)
{
    if (month < 0) {
        month = 11;
        year--;
    } else if (month > 11) {
        month = 0;
        year++;
    }
    if (year < this.startYear || year > this.endYear)
        return;
    this.year = year;
    this.month = month;
    this.render();
};

DynCal.prototype.render = function ()
{
    var self = this;
    var popup = this.popup;
    while (popup.firstChild)
        popup.removeChild(popup.firstChild);

    var head = document.createElement("div");
    head.className = "dyncal-head";
    var previous = DynCalNavButton("&lsaquo;", this.year > this.startYear || this.month > 0);
    previous.onclick = function () { self.show(self.year, self.month - 1); };
    var next = DynCalNavButton("&rsaquo;", this.year < this.endYear || this.month < 11);
    next.onclick = function () { self.show(self.year, self.month + 1); };

    var monthSelect = document.createElement("select");
    for (var m = 0; m < 12; m++)
        monthSelect.appendChild(DynCalOption(m, DynCalMonths[m], m == this.month));
    monthSelect.onchange = function () { self.show(self.year, parseInt(this.value, 10)); };
    var yearSelect = document.createElement("select");
    for (var y = this.startYear; y <= this.endYear; y++)
        yearSelect.appendChild(DynCalOption(y, String(y), y == this.year));
    yearSelect.onchange = function () { self.show(parseInt(this.value, 10), self.month); };
    monthSelect.setAttribute("aria-label", DynCalText(DynCalListNames[0]));
    yearSelect.setAttribute("aria-label", DynCalText(DynCalListNames[1]));

    head.appendChild(previous);
    head.appendChild(monthSelect);
    head.appendChild(yearSelect);
    head.appendChild(next);
    popup.appendChild(head);

    var grid = document.createElement("table");
    grid.className = "dyncal-grid";
    var row = grid.insertRow(-1);
    for (var w = 0; w < 7; w++) {
        var heading = document.createElement("th");
        heading.innerHTML = DynCalWeekdays[w];
        row.appendChild(heading);
    }

    // Monday is the first column.
    var lead = (new Date(this.year, this.month, 1).getDay() + 6) % 7;
    var days = new Date(this.year, this.month + 1, 0).getDate();
    var today = new Date();
    row = grid.insertRow(-1);
    for (var e = 0; e < lead; e++)
        row.insertCell(-1).className = "dyncal-empty";
    for (var d = 1; d <= days; d++) {
        if ((lead + d - 1) % 7 == 0 && d > 1)
            row = grid.insertRow(-1);
        var cell = row.insertCell(-1);
        var day = document.createElement("button");
        day.type = "button";
        day.className = "dyncal-day";
        if (d == today.getDate() && this.month == today.getMonth() && this.year == today.getFullYear())
            day.className += " dyncal-today";
        day.textContent = String(d);
        day.onclick = DynCalPick(this, d);
        cell.appendChild(day);
    }
    while (row.cells.length < 7)
        row.insertCell(-1).className = "dyncal-empty";
    popup.appendChild(grid);
    this.place();
};

// The popup opens below its button; where that would reach beyond the right
// edge of the window (a phone), it moves left, but never past the left edge.
DynCal.prototype.place = function ()
{
    var margin = 4;
    this.popup.style.left = "0px";
    var box = this.popup.getBoundingClientRect();
    var overflow = box.right - (document.documentElement.clientWidth - margin);
    if (overflow > 0)
        this.popup.style.left = -Math.min(overflow, box.left - margin) + "px";
};

function DynCalPick(cal, day)
{
    return function () {
        var callback = window[cal.callbackName];
        if (typeof callback == "function")
            callback(day, cal.month + 1, cal.year);
    };
}

function DynCalNavButton(label, enabled)
{
    var button = document.createElement("button");
    button.type = "button";
    button.className = "dyncal-nav";
    button.innerHTML = label;
    button.disabled = !enabled;
    return button;
}

// The text of a name that may arrive as markup.
function DynCalText(markup)
{
    var span = document.createElement("span");
    span.innerHTML = markup;
    return span.textContent;
}

function DynCalOption(value, label, selected)
{
    var option = document.createElement("option");
    option.value = String(value);
    option.innerHTML = label;
    option.selected = selected;
    return option;
}

document.addEventListener("mousedown", function (event) {
    if (DynCalOpen && !DynCalOpen.wrap.contains(event.target))
        DynCalOpen.toggleCal();
});
</script>
