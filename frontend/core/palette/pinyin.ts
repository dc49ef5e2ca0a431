// The pinyin initial of a Chinese character, so that "xm" finds "项目". The page's collator
// orders Chinese by pinyin: the first character of each initial letter ("阿" for a, "八" for b…)
// marks where that letter begins, and a character's initial is the last mark not after it. No
// table ships with the page; each character is looked up once.

const MARKS = "阿八嚓哒妸发旮哈讥咔垃痳拏噢妑七呥扨它穵夕丫帀";
const LETTERS = "abcdefghjklmnopqrstwxyz";
const HAN = /[\u3400-\u4dbf\u4e00-\u9fff\uf900-\ufaff]/;

let collator: Intl.Collator | null | undefined;
const known = new Map<string, string>();

function pinyinCollator(): Intl.Collator | null {
  if (collator === undefined) {
    try {
      const c = new Intl.Collator("zh-Hans-CN");
      // Without Chinese collation data the marks do not come out in order: then there are no initials.
      collator = c.compare("八", "阿") > 0 && c.compare("帀", "丫") > 0 ? c : null;
    } catch {
      collator = null;
    }
  }
  return collator;
}

/** The lower-case initial of a Chinese character, or "" for anything else (or when the page cannot tell). */
export function pinyinInitial(char: string): string {
  if (!HAN.test(char)) return "";
  const cached = known.get(char);
  if (cached !== undefined) return cached;
  const c = pinyinCollator();
  let initial = "";
  if (c) {
    // The last mark that sorts at or before the character.
    let lo = 0;
    let hi = MARKS.length - 1;
    if (c.compare(char, MARKS[0]) >= 0) {
      while (lo < hi) {
        const mid = (lo + hi + 1) >> 1;
        if (c.compare(char, MARKS[mid]) >= 0) lo = mid;
        else hi = mid - 1;
      }
      initial = LETTERS[lo];
    }
  }
  known.set(char, initial);
  return initial;
}
