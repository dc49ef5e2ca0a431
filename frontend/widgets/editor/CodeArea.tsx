import { memo, useId, useState } from "react";
import { TemplateMenu } from "./TemplateMenu";
import { CODE_TEMPLATES } from "./templates";

export interface CodeAreaProps {
  label: string;
  heading?: string;
  placeholder: string;
  /** The text it starts from; a new text from outside needs a new `key`. */
  value: string;
  onChange: (code: string) => void;
  /** Offers "载入模板". */
  templates?: boolean;
}

const isTemplate = (code: string) => CODE_TEMPLATES.some((t) => t.code.trim() === code.trim());

interface TextProps {
  id: string;
  initial: string;
  placeholder: string;
  rows: number;
  onChange: (code: string) => void;
}

// The field holds its own text: React neither reads nor rewrites a long code at every keystroke.
const CodeText = memo(
  function CodeText({ id, initial, placeholder, rows, onChange }: TextProps) {
    return (
      <textarea
        id={id}
        className="textarea mono editor-code"
        rows={rows}
        spellCheck={false}
        autoCapitalize="off"
        autoCorrect="off"
        placeholder={placeholder}
        defaultValue={initial}
        onChange={(e) => onChange(e.target.value)}
      />
    );
  },
  (a, b) => a.id === b.id && a.placeholder === b.placeholder && a.rows === b.rows && a.onChange === b.onChange,
);

/** A monospaced code field without spell checking, with the template menu when asked. */
function Area({ label, heading, placeholder, value, onChange, templates = false }: CodeAreaProps) {
  const id = useId();
  // A template replaces the text: a new field starts from it.
  const [version, setVersion] = useState(0);
  return (
    <div className="editor-code-area">
      <div className="editor-section-head">
        {heading ? <h3>{heading}</h3> : null}
        <label htmlFor={id} className="field-label">
          {label}
        </label>
        {templates ? (
          <TemplateMenu
            onChoose={(t) => {
              // Typed code is the user's work: a template replaces it only when they agree.
              if (value.trim() === "" || isTemplate(value) || window.confirm(`用模板「${t.label}」替换当前代码？`)) {
                onChange(t.code);
                setVersion((v) => v + 1);
              }
            }}
          />
        ) : null}
      </div>
      <CodeText key={version} id={id} initial={value} placeholder={placeholder} rows={templates ? 12 : 4} onChange={onChange} />
    </div>
  );
}

export const CodeArea = memo(Area);
