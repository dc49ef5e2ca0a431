import { memo, useId } from "react";
import { TemplateMenu } from "./TemplateMenu";
import { CODE_TEMPLATES } from "./templates";

export interface CodeAreaProps {
  label: string;
  heading?: string;
  placeholder: string;
  value: string;
  onChange: (code: string) => void;
  /** Offers "载入模板". */
  templates?: boolean;
}

const isTemplate = (code: string) => CODE_TEMPLATES.some((t) => t.code.trim() === code.trim());

/** A monospaced code field without spell checking, with the template menu when asked. */
function Area({ label, heading, placeholder, value, onChange, templates = false }: CodeAreaProps) {
  const id = useId();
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
              if (value.trim() === "" || isTemplate(value) || window.confirm(`用模板「${t.label}」替换当前代码？`)) onChange(t.code);
            }}
          />
        ) : null}
      </div>
      <textarea
        id={id}
        className="textarea mono editor-code"
        rows={templates ? 12 : 4}
        spellCheck={false}
        autoCapitalize="off"
        autoCorrect="off"
        placeholder={placeholder}
        value={value}
        onChange={(e) => onChange(e.target.value)}
      />
    </div>
  );
}

export const CodeArea = memo(Area);
