// Reads the fixture projects the way the tests need them: the settings, fields
// and articles as the project file holds them, and a copy of the file with
// some settings changed for one test.

const entities = { amp: '&', lt: '<', gt: '>', quot: '"', apos: "'" };

function decodeText(text) {
    return text.replace(/&(#x[0-9a-f]+|#\d+|\w+);/gi, (whole, name) => {
        if (name[0] !== '#') return entities[name] ?? whole;
        const code = name[1].toLowerCase() === 'x' ? parseInt(name.slice(2), 16) : parseInt(name.slice(1), 10);
        return String.fromCodePoint(code);
    });
}

// Enough XML for project files: elements, text, CDATA, comments and the
// declaration. Attributes are not used by the format and are skipped.
function parseXml(source) {
    const root = { name: '#document', children: [], text: '' };
    const stack = [root];
    const token = /<!--[\s\S]*?-->|<\?[\s\S]*?\?>|<!\[CDATA\[([\s\S]*?)\]\]>|<(\/?)([\w:.-]+)[^>]*?(\/?)>|([^<]+)/g;
    for (const match of source.matchAll(token)) {
        const [whole, cdata, closing, name, selfClosing, text] = match;
        const current = stack[stack.length - 1];
        if (cdata !== undefined) {
            current.text += cdata;
        } else if (text !== undefined) {
            current.text += decodeText(text);
        } else if (name !== undefined) {
            if (closing) {
                if (current.name !== name) throw new Error(`unexpected </${name}> in <${current.name}>`);
                stack.pop();
            } else {
                const element = { name, children: [], text: '' };
                current.children.push(element);
                if (!selfClosing) stack.push(element);
            }
        } else if (!whole.startsWith('<!--') && !whole.startsWith('<?')) {
            throw new Error(`cannot read ${whole}`);
        }
    }
    if (stack.length !== 1) throw new Error(`<${stack[stack.length - 1].name}> is not closed`);
    return root;
}

function child(node, name) {
    return node?.children.find((element) => element.name === name);
}

function childText(node, name) {
    return child(node, name)?.text ?? '';
}

// Prices and rates may be stored with a decimal comma.
function price(text) {
    const trimmed = text.trim();
    return Number(/^[^.]*,/.test(trimmed) ? trimmed.replace(',', '.') : trimmed);
}

function fieldOf(element) {
    const field = {};
    for (const property of element.children) {
        if (property.name === 'ItemList') field.entries = property.children.map(fieldOf);
        else if (!(property.name in field)) field[property.name] = property.text;
    }
    return field;
}

function optionOf(element) {
    return {
        beschriftung: childText(element, 'beschriftung'),
        defaultWert: childText(element, 'defaultWert'),
        typ: childText(element, 'typ'),
        elements: (child(element, 'elements')?.children ?? []).map((entry) => ({
            name: childText(entry, 'name'),
            preis: price(childText(entry, 'preis')),
        })),
    };
}

// The articles without the text rows, each with its index in the page.
function articlesOf(list) {
    return list.children
        .filter((element) => element.name === 'article' && childText(element, 'type') !== 'text')
        .map((element, index) => ({
            index,
            name: childText(element, 'name'),
            artikelNummer: childText(element, 'artikelNummer'),
            preis: price(childText(element, 'preis')),
            mwst: price(childText(element, 'mwst')),
            artikelTyp: Number(childText(element, 'artikelTyp')),
            options: (child(element, 'Options')?.children ?? []).map(optionOf),
        }));
}

export function readProjectText(source) {
    const content = child(parseXml(source).children[0], 'FileContent');
    if (!content) throw new Error('not an Ordivo project');
    const settings = {};
    for (const element of content.children) {
        if (element.name !== 'ItemList' && element.name !== 'ArticleList') settings[element.name] = element.text;
    }
    return {
        settings,
        fields: (child(content, 'ItemList')?.children ?? []).map(fieldOf),
        articles: articlesOf(child(content, 'ArticleList') ?? { children: [] }),
    };
}

function escapeXml(text) {
    return text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
}

// Puts each setting's value into the project text: its element is replaced
// when the file has one, else a new element goes in front of the field list.
export function withSettings(source, settings) {
    let result = source;
    for (const [key, value] of Object.entries(settings)) {
        const element = `<${key}>${escapeXml(String(value))}</${key}>`;
        const existing = new RegExp(`<${key}\\s*/>|<${key}>[\\s\\S]*?</${key}>`);
        if (existing.test(result)) result = result.replace(existing, () => element);
        else if (result.includes('<ItemList>')) result = result.replace('<ItemList>', () => `${element}<ItemList>`);
        else throw new Error(`no place for the setting ${key}`);
    }
    return result;
}
