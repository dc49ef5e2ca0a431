import { Check, LoaderCircle, Server } from "lucide-react";
import { useId, useState } from "react";
import { toast } from "../../core/toast/notify";
import type { CredentialForm } from "../types";
import { failureText, useCardPost } from "./card-post";
import { clearedSecrets, fieldKind, formBody, formProblem, initialValues, spansRow, type FormValues } from "./credential-form";

// What the browser must not do with typed credentials: fill them in, check or correct their spelling.
const NO_ASSIST = { spellCheck: false, autoCorrect: "off", autoCapitalize: "off" } as const;

/**
 * Server access credentials for the Tervala server. The values live only in this card's state
 * and in the one form post; the secrets are cleared once sent. The card stays pending after a successful
 * post until the server's next item for it arrives (a repeated error text included).
 */
export function FormCard({ form }: { form: CredentialForm }) {
  const post = useCardPost();
  const baseId = useId();
  const [values, setValues] = useState<FormValues>(() => initialValues(form));
  // The form item a successful post waits behind: any newer item for it ends the wait.
  const [pendingOn, setPendingOn] = useState<CredentialForm | null>(null);
  const [posting, setPosting] = useState(false);
  if (pendingOn !== null && pendingOn !== form) setPendingOn(null);
  const pending = posting || pendingOn !== null;

  const submit = async () => {
    if (pending) return;
    const problem = formProblem(form, values);
    if (problem) {
      toast(problem, "error");
      return;
    }
    setPosting(true);
    try {
      await post("form", formBody(form, values));
      setValues((v) => clearedSecrets(form, v));
      setPendingOn(form);
    } catch (err) {
      toast(failureText(err), "error");
    } finally {
      setPosting(false);
    }
  };

  return (
    <div className="agent-card form-card">
      <div className="card-head">
        <Server size={15} aria-hidden />
        <span>{form.title}</span>
      </div>
      {form.submitted ? (
        <p className="card-done">
          <Check size={14} aria-hidden /> {form.summary}
        </p>
      ) : (
        <form
          onSubmit={(e) => {
            e.preventDefault();
            void submit();
          }}
          autoComplete="off"
          noValidate
        >
          <p className="card-note">凭据直接发送到你的 Tervala 服务端保存，不会进入模型上下文。</p>
          <div className="form-grid">
            {form.fields.map((field, i) => {
              const id = `${baseId}-${i}`;
              const kind = fieldKind(field.type);
              const common = {
                id,
                name: field.name,
                placeholder: field.placeholder,
                value: values[field.name] ?? "",
                "aria-required": field.required || undefined,
                autoComplete: kind.autoComplete,
                ...NO_ASSIST,
                onChange: (e: { target: { value: string } }) => setValues((v) => ({ ...v, [field.name]: e.target.value })),
              };
              return (
                <div key={i} className={spansRow(field) ? "form-field wide" : "form-field"}>
                  <label htmlFor={id}>
                    {field.label}
                    {field.required && (
                      <span className="required" aria-hidden>
                        {" *"}
                      </span>
                    )}
                  </label>
                  {kind.control === "textarea" ? (
                    <textarea className="textarea mono" {...common} />
                  ) : (
                    <input className="input" type={kind.inputType} {...common} />
                  )}
                </div>
              );
            })}
          </div>
          {form.summary && <p className="notice error form-summary">{form.summary}</p>}
          <div className="card-actions">
            <button type="submit" className="button primary small" disabled={pending}>
              {pending && <LoaderCircle size={14} className="spin" aria-hidden />}
              连接并接入
            </button>
          </div>
        </form>
      )}
    </div>
  );
}
